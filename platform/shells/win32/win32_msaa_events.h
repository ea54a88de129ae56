// What the layer says changed in a frame's description, told to screen
// readers as WinEvents on the client area (OBJID_CLIENT, the node's child
// id), in the order a screen reader needs them:
// - EVENT_OBJECT_REORDER on each node whose children came or went (a new
//   board size: the table; the options keep their objects and child ids);
// - EVENT_OBJECT_STATECHANGE (radio buttons) or EVENT_OBJECT_NAMECHANGE on
//   each kept node that changed;
// - EVENT_OBJECT_FOCUS on the node the input pressed, which has the focus
//   within the client area from then on: NVDA and Narrator speak the
//   focused object, so the player hears the cell's or the option's new
//   state where they pressed;
// - EVENT_OBJECT_LIVEREGIONCHANGED on the announcement (its text the
//   layer's announcements, joined): NVDA queues a live region's name after
//   what it is saying (the focused cell), and Narrator speaks a polite live
//   region; both once.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/shell.h"

struct MsaaFrame;

// Raises the events; nothing for a frame no screen reader has asked about.
void RaiseMsaaEvents(MsaaFrame* frame, const ShellAccessChange& change);
// The frame has the keyboard again (a message box closed, the player came
// back): the system tells of the client area; this tells of the node that
// has the focus within it, as a list tells of its focused item.
void RaiseMsaaFocus(MsaaFrame* frame);
