// AtkTable and AtkTableCell: the board's cells by row and column.
#include <vector>

#include "platform/shells/fltk/atk/atk_frame.h"
#include "platform/shells/fltk/atk/atk_objects.h"

namespace {

// Answers by row and column from the flat list of a table's children. CellPosition searches that
// list for a position, CellAt goes from a position to its node, and RefAt hands the position to
// lumarow_accessible_ref_child. Those lookups call Read through CellsOf, while the table's size
// and a cell's own answers come from NodeOf without it.
const std::vector<int>* CellsOf(AtkTable* table) {
    const LumarowAccessible* self = Of(table);
    if (self->frame == nullptr) return nullptr;
    self->frame->Read();
    return &self->frame->now.ChildrenOf(self->index);
}

// The table's child at (row, column), as its position among the children.
gint CellPosition(AtkTable* table, gint row, gint column) {
    const std::vector<int>* cells = CellsOf(table);
    if (cells == nullptr) return -1;
    for (size_t i = 0; i < cells->size(); ++i) {
        const ShellAccessNode& cell = Of(table)->frame->now.nodes[(*cells)[i]];
        // With children {3, 4, 5} and node 5 at row 0, column 2, the answer is 2, the position,
        // not 5. The first match wins.
        if (cell.row == row && cell.column == column) return static_cast<gint>(i);
    }
    return -1;
}

const ShellAccessNode* CellAt(AtkTable* table, gint position) {
    const std::vector<int>* cells = CellsOf(table);
    if (cells == nullptr || position < 0 || static_cast<size_t>(position) >= cells->size()) return nullptr;
    return &Of(table)->frame->now.nodes[(*cells)[position]];
}

// A missing cell arrives as position -1, for which ref_child returns null; otherwise the caller
// owns the new reference.
AtkObject* RefAt(AtkTable* table, gint row, gint column) {
    return lumarow_accessible_ref_child(ATK_OBJECT(table), CellPosition(table, row, column));
}

gint RowAtIndex(AtkTable* table, gint position) {
    const ShellAccessNode* cell = CellAt(table, position);
    return cell ? cell->row : -1;
}

gint ColumnAtIndex(AtkTable* table, gint position) {
    const ShellAccessNode* cell = CellAt(table, position);
    return cell ? cell->column : -1;
}

// The count is the one stated in the table's node, not derived from its cells; a defunct table has
// 0.
gint Rows(AtkTable* table) {
    const ShellAccessNode* node = NodeOf(table);
    return node ? node->rows : 0;
}

gint Columns(AtkTable* table) {
    const ShellAccessNode* node = NodeOf(table);
    return node ? node->columns : 0;
}

gboolean CellPositionOf(AtkTableCell* cell, gint* row, gint* column) {
    const ShellAccessNode* node = NodeOf(cell);
    // The out-parameters stay untouched on failure.
    if (node == nullptr) return FALSE;
    if (row) *row = node->row;
    if (column) *column = node->column;
    return TRUE;
}

gboolean CellSpan(AtkTableCell* cell, gint* row, gint* column, gint* rowSpan, gint* columnSpan) {
    // The spans are written even for a defunct cell; only the position can fail.
    if (rowSpan) *rowSpan = 1;
    if (columnSpan) *columnSpan = 1;
    return CellPositionOf(cell, row, column);
}

gint OneCell(AtkTableCell*) { return 1; }

// The board has no header cells: an empty list, not none (the bridge
// releases what it gets, and a missing list is a GLib critical).
GPtrArray* NoHeaders(AtkTableCell*) { return g_ptr_array_new(); }

AtkObject* TableOf(AtkTableCell* cell) {
    AtkObject* table = atk_object_get_parent(ATK_OBJECT(cell));
    // The parent is borrowed, so a reference is added for the caller. The NodeOf test makes a
    // defunct cell answer null even if its parent is still set.
    return table && NodeOf(cell) ? ATK_OBJECT(g_object_ref(table)) : nullptr;
}

}  // namespace

// Slots left unset are allowed, as ATK's wrappers test them before calling.
void lumarow_table_iface_init(AtkTableIface* iface) {
    iface->ref_at = RefAt;
    iface->get_index_at = CellPosition;
    iface->get_row_at_index = RowAtIndex;
    iface->get_column_at_index = ColumnAtIndex;
    iface->get_n_rows = Rows;
    iface->get_n_columns = Columns;
}

void lumarow_cell_iface_init(AtkTableCellIface* iface) {
    iface->get_position = CellPositionOf;
    iface->get_row_column_span = CellSpan;
    iface->get_column_span = OneCell;
    iface->get_row_span = OneCell;
    iface->get_table = TableOf;
    iface->get_column_header_cells = NoHeaders;
    iface->get_row_header_cells = NoHeaders;
}
