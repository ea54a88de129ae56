// A frame's ATK side: its description as last read, one object for each
// node, and the frames the module knows, with the host's calls.
#pragma once

#include <atk/atk.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/shells/fltk/atk/atk_module.h"
#include "platform/shell_kit/access_tree.h"

// Where an object stands, in screen pixels from the frame window's corner.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// A description as the module keeps it: the nodes, their names (the nodes'
// own name pointers are not kept), and the children of each node.
struct Description {
    std::vector<ShellAccessNode> nodes;
    std::vector<std::string> names;
    AccessChildren children;

    const std::vector<int>& ChildrenOf(int index) const { return children.Of(index); }
};

struct FrameAccess {
    LayerWindow* window = nullptr;
    std::string title;
    const ShellMenu* menu = nullptr;
    AtkObject* object = nullptr;   // the frame's own, once asked for
    AtkObject* menuBar = nullptr;  // its first child, with the frame's
    bool active = false;          // as last told
    bool read = false;
    Description now;                  // as last read
    std::vector<AtkObject*> objects;  // one for each node

    // Reads the description for the first time (a client asked for it).
    void Read();
    // Reads it again and tells what the layer says changed.
    void Apply(const ShellAccessChange& change);
    void Drop();
    void TellGone(const std::vector<int>& restructured, const std::vector<int>& previous,
                  const std::vector<int>& successor);
    void MoveObjects(const std::vector<int>& successor);
    void TellChanged(size_t index, const ShellAccessNode& was, const std::string& wasName);
    void TellCame(const std::vector<int>& restructured, const std::vector<int>& previous);
    std::string PressedText(size_t index) const;
    void Announce(const std::vector<std::string>& texts);
    AtkFramePlace Place() const;
    // Where the nodes start among the frame's children: after the menu bar.
    int TopOffset() const { return menuBar != nullptr ? 1 : 0; }
    // An object's box (index -1: the frame's).
    Box BoxOf(int index) const;
};

struct Registry {
    std::vector<std::unique_ptr<FrameAccess>> frames;
    AtkObject* root = nullptr;
    std::string programName;
    AtkHost host{};
    bool serving = false;
    bool heard = false;  // the bridge has clients to tell
};

Registry& Reg();
FrameAccess* FindFrame(LayerWindow* window);
// The frame's object, made when the bridge first comes to it.
AtkObject* FrameObject(FrameAccess& access);
// The application's object: the root that AtkUtil hands the bridge.
AtkObject* Root();
