// What a program tells assistive technology about its windows: it registers
// one describer, which the layer asks for a window's description when a
// shell first reads it and after each round of input from then on.
#pragma once

#include <string>
#include <vector>

#include "platform/shell.h"
#include "platform/raster/types.h"

class CWnd;

// A window's content as nodes (see ShellAccessNode), their names owned here.
class AccessDescription {
public:
    // Adds a node (its `name` field is ignored: `name` is copied instead)
    // and returns its index, to name as the parent of later nodes.
    int Add(const ShellAccessNode& node, std::string name);

    size_t Size() const { return nodes_.size(); }
    const ShellAccessNode& Node(size_t index) const { return nodes_[index]; }
    const std::string& Name(size_t index) const { return names_[index]; }
    // The nodes as a shell reads them, their names pointing into this
    // description: valid while it stays unchanged.
    ShellAccessTree Tree();

private:
    std::vector<ShellAccessNode> nodes_;
    std::vector<std::string> names_;
};

// Fills `out` with the description of `window`; false for a window it does
// not describe. It reads the program's state and changes nothing.
using AccessDescriber = bool (*)(const CWnd& window, AccessDescription& out);

// Sets the program's describer (one for the program) and returns the one it
// replaces. Safe during static initialisation.
AccessDescriber SetAccessDescriber(AccessDescriber describer);

// Tells the shell what changed in each description it has read; the loop
// calls it after handling input, before it waits.
void AnnounceAccessChanges();
// The input pressed a mouse button at `point` of `window` (for the node
// pressed, ShellAccessChange::pressed); a shell's input that the layer took.
void NoteAccessMouseDown(const CWnd* window, bool left, CPoint point);
// Forgets a window's description: the window is gone.
void ForgetAccessDescription(const CWnd* window);

// A rectangle as a shell is told it.
inline ShellRect ToShellRect(const CRect& r) { return ShellRect{r.left, r.top, r.right, r.bottom}; }
