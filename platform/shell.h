// The boundary between the layer and a shell, in both directions: what the
// layer asks of the windowing system underneath (the Shell interface) and
// every call a shell makes into the layer (the Layer* functions). A shell is
// a thin translator between one windowing system and this header; it sees
// nothing else of the layer. Only standard headers and names of our own
// stand here, so a shell's files can include their system's headers too.
//
// The contract
// - One user-interface thread. The shell calls into the layer only on it:
//   from inside WaitForInput, RunMessageBox or a Shell call, or from its own
//   loop between LayerStart and LayerFinish.
// - The layer owns every window's client pixels (LayerClientPixels); the
//   shell owns the native windows and the screen. Present tells the shell
//   which client pixels changed; the shell copies them to the screen then or
//   at its next chance, reading them through LayerClientPixels. The layer
//   presents every change before it waits for input (WaitForInput) and
//   before a message box, so what the screen shows is never older than the
//   last handled input.
// - Input for a window that has a message box open (mouse buttons, menu
//   commands, close requests) is dropped by the layer: the box is modal to
//   its owner. Paints are not: LayerPaintNow may be called while a box is
//   open, and must be, whenever the system uncovers part of a window.
// - Input may arrive for a window the layer has just destroyed; the layer
//   ignores it. After DestroyNative the shell never names that window again.
#pragma once

#include <cstddef>
#include <cstdint>

// A window of the layer, as shells know it: an opaque token.
struct LayerWindow;

struct ShellSize {
    int width = 0;
    int height = 0;
};

// Right and bottom edges lie outside the rectangle.
struct ShellRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// 32-bit pixels, 0x00RRGGBB, one word a pixel, rows top down; stride is
// the number of pixels from the start of one row to the start of the next.
struct ShellPixels {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// An icon image: 0xAARRGGBB, alpha 0 transparent or 255 opaque, rows top
// down, stride equal to the width.
struct ShellImage {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// A menu bar: drop-down menus of items. Labels carry '&' before the
// mnemonic letter; an item without a label is a separator.
struct ShellMenuItem {
    const char* label = nullptr;
    unsigned command = 0;
};
struct ShellMenuPopup {
    const char* label = nullptr;
    const ShellMenuItem* items = nullptr;
    size_t itemCount = 0;
};
struct ShellMenu {
    const ShellMenuPopup* popups = nullptr;
    size_t popupCount = 0;
};

enum class ShellShow { Hide, Normal, Minimized, Maximized };
enum class ShellButton { Left, Right };

// What a shell needs to make a framed top-level window. It stays valid for
// the window's life, but for the icon's images, which are valid only during
// CreateNative: a shell copies what it keeps of them.
struct ShellWindowDesc {
    const char* title = "";
    ShellRect outer;  // screen coordinates, frame included
    // The frame: caption with system menu, sizing border, minimise and
    // maximise boxes, and a sunken edge around the client area.
    bool caption = false;
    bool sizingBorder = false;
    bool minimizeBox = false;
    bool maximizeBox = false;
    bool clientEdge = false;
    // The menu bar: its resource name, for shells that load it from the
    // program's own resources, and the same menu spelled out; null for none.
    const char* menuName = nullptr;
    const ShellMenu* menu = nullptr;
    // The icon likewise: its resource name and its image at the window
    // class's size (the other sizes: LayerWindowIcons); none when iconName
    // is null.
    const char* iconName = nullptr;
    const ShellImage* icons = nullptr;
    size_t iconCount = 0;
    // The system's arrow pointer over the window.
    bool arrowCursor = false;
    // The program's name (its file name without extension), by which
    // desktops group and label its windows.
    const char* programName = "";
};

// What assistive technology reads: a window's content described as a flat
// list of nodes, a parent always before its children, in a stable order
// while the structure stays. A Label is fixed text of the picture.
enum class ShellAccessRole { Table, Cell, Group, RadioButton, StatusBar, Label };
struct ShellAccessNode {
    ShellAccessRole role = ShellAccessRole::StatusBar;
    const char* name = "";      // UTF-8
    ShellRect rect;             // the layer's client pixels, unscaled: a shell scales it as the picture
    int parent = -1;            // index of the parent node; -1: the client area itself
    bool checked = false;       // radio buttons
    bool pressable = false;     // has a default action (LayerAccessPress)
    int rows = 0, columns = 0;  // tables
    int row = -1, column = -1;  // cells, from 0
    // Its state now is news: when the node changes into it, the layer
    // announces its name (ShellAccessChange::announcements), unless the
    // input pressed this very node.
    bool news = false;
};
struct ShellAccessTree {
    const ShellAccessNode* nodes = nullptr;
    size_t count = 0;
};

// What changed in a window's description, decided by the layer once for
// every shell; a shell only translates it. Node indices are those of the
// new description (LayerAccessTree), which the shell may read in the call.
struct ShellAccessChange {
    // For each of the new description's `count` nodes, its index in the
    // description before, or -1 for a new node. A node with one keeps its
    // object; an old node that no entry names is gone.
    const int* previous = nullptr;
    size_t count = 0;
    // Nodes (-1: the client area) whose children came or went, ascending: a
    // shell drops the objects of the children that went and makes objects
    // for those that came (previous -1), and its siblings keep theirs. On a
    // board-size change only the table is listed: every cell is new, the
    // options keep their objects and just change state.
    const int* restructured = nullptr;
    size_t restructuredCount = 0;
    // Kept nodes whose name, state, rectangle, rows or columns changed,
    // ascending.
    const size_t* changed = nullptr;
    size_t changedCount = 0;
    // The pressable node that the input just pressed (a left button down
    // inside its rectangle, or LayerAccessPress), whether it changed or
    // not; -1 for none, or when that node went. Shells whose readers speak
    // the focused object move focus here, so its new state is spoken.
    int pressed = -1;
    // What a screen reader should say politely, in this order, beyond the
    // pressed node's own state: the names of the news nodes that came or
    // changed into their state (say the computer's answer, then the
    // result), in the description's order.
    const char* const* announcements = nullptr;
    size_t announcementCount = 0;
};

// What the layer asks of the windowing system.
class Shell {
public:
    virtual ~Shell() = default;

    // The primary screen's size in pixels.
    virtual ShellSize ScreenSize() = 0;
    // Makes the native window for `window`, hidden; returns the size of its
    // client area.
    virtual ShellSize CreateNative(LayerWindow* window, const ShellWindowDesc& desc) = 0;
    virtual void ShowNative(LayerWindow* window, ShellShow show) = 0;
    virtual void DestroyNative(LayerWindow* window) = 0;
    // The client pixels inside `changed` are new: show them.
    virtual void Present(LayerWindow* window, ShellRect changed) = 0;
    // Waits until the system has delivered input to the layer or a window
    // needs painting; false when no more input can ever come.
    virtual bool WaitForInput() = 0;
    // A modal box owned by `owner` (null for none) with the text, the
    // caption and one OK button; returns when the user has closed it.
    virtual void RunMessageBox(LayerWindow* owner, const char* text, const char* caption) = 0;
    // The description of `window` changed (only for windows whose
    // description the shell has read, LayerAccessTree): what, see
    // ShellAccessChange. Called after the layer has handled input, before it
    // waits for more or opens a message box; never when nothing changed and
    // nothing was pressed.
    virtual void AccessChanged(LayerWindow* /*window*/, const ShellAccessChange& /*change*/) {}
};

// ---- What a shell calls in the layer ----

// Input, in client coordinates. Queued, and handled by the layer's loop.
void LayerMouseDown(LayerWindow* window, ShellButton button, int x, int y);
void LayerMouseUp(LayerWindow* window, ShellButton button, int x, int y);
void LayerMenuCommand(LayerWindow* window, unsigned command);
// The close box, or the system's close command.
void LayerCloseRequest(LayerWindow* window);

// Part of the client area must be painted again; the paint comes through
// the layer's loop.
void LayerPaintNeeded(LayerWindow* window, ShellRect rect);
// Part of the client area is on show again and must be painted now: on
// return the client pixels of `rect` are ready to be copied to the screen.
void LayerPaintNow(LayerWindow* window, ShellRect rect);
// The client area has a new size (pixels both sizes share are kept).
void LayerClientResized(LayerWindow* window, int width, int height);
// The user minimised or restored the window.
void LayerMinimized(LayerWindow* window);
void LayerRestored(LayerWindow* window);

// The window's client pixels; empty for a window that is gone.
ShellPixels LayerClientPixels(LayerWindow* window);

// The window's icon in every size its resource holds, the class's own
// first, handed to `take` (the images are valid only during that call).
// Reading the larger sizes costs more than a first frame should wait for:
// a shell that shows them asks after its first frame.
void LayerWindowIcons(LayerWindow* window,
                      void (*take)(void* context, const ShellImage* images, size_t count),
                      void* context);

// The description of `window` for assistive technology, made when a shell
// first asks for it (nothing is built before, so a first frame costs
// nothing), and kept up to date from then on; valid until the next call
// into the layer. Empty for a window without a description or gone.
ShellAccessTree LayerAccessTree(LayerWindow* window);
// Presses node `index` of the description as the layer last told it
// (LayerAccessTree or AccessChanged): a shell that keeps node indices
// follows AccessChanged, or reads the tree again, before it presses.
// Exactly a left button down and up at the centre of its rectangle, queued
// as mouse input is (LayerMouseDown, LayerMouseUp), and told back as the
// pressed node (ShellAccessChange::pressed). Nothing for a node that
// cannot be pressed, or while the window has a box open.
void LayerAccessPress(LayerWindow* window, size_t index);

// Running the program. LayerRun is the whole of it for a shell whose
// WaitForInput blocks; a shell that must own its loop calls LayerStart once,
// LayerPumpReady whenever it has delivered input, and LayerFinish at the end.
//
// programPath: the executable's path, which names the application.
// Returns the program's exit code.
int LayerRun(Shell& shell, const char* programPath, ShellShow startShow);
// Binds the shell and runs the application's start-up; false when the
// program has nothing to run.
bool LayerStart(Shell& shell, const char* programPath, ShellShow startShow);
// Handles every message that is ready, then presents what changed; false
// once the program has quit.
bool LayerPumpReady();
// Ends the program: frees what is left and unbinds the shell. Returns the
// exit code.
int LayerFinish();
