// The whole-number scale at which a shell shows a program on a dense
// screen: every pixel of the program a k x k block, so that it looks
// exactly as designed, only larger. Shell-side, like window_metrics: the
// layer and the program never see the scale.
#pragma once

#include <cstdint>

#include "platform/shell.h"

// What a desktop at this many dots per inch is laid out for is scale 1.
inline constexpr double kUnscaledDpi = 96.0;

// The room a shell asks for when it must fix the scale before it knows its
// windows (the program reads the screen's size first and lays its window
// out in the scaled pixels): the classic smallest desktop screen.
inline constexpr ShellSize kSmallestDesktop{640, 480};

// dpi / 96 rounded to the nearest whole number (a half up), at least 1,
// then lowered while `fit` pixels, so enlarged, inside a `frame` that does
// not grow with the scale (a window's borders, caption and menu bar as the
// system draws them at this dpi), would not fit the work area. A dpi that
// is not a positive number (none set) gives 1.
int WholeScale(double dpi, ShellSize workArea, ShellSize fit, ShellSize frame = {});

// A dpi written as text, as desktops store it ("192", "96.0", " 144 ");
// 0 when the text is missing or no positive number.
double DpiFromText(const char* text);

// Divisions by a positive b that round down and up, also below zero (a
// release dragged off the left edge of a window).
int FloorDiv(int a, int b);
int CeilDiv(int a, int b);

// The client pixels that cover `shown`, a rectangle of the enlarged picture
// measured from the client's corner, at scale k: partly covered pixels
// count whole.
ShellRect ClientPixelsCovering(const ShellRect& shown, int k);
// The client's size in the layer's pixels when a client area of `shown`
// screen pixels holds it at scale k: a pixel partly on show is part of it.
ShellSize ClientSizeShown(ShellSize shown, int k);

// Writes `part` of `pixels` enlarged k times, each pixel a k x k block,
// to `out`: (part's width * k) x (part's height * k) pixels, rows
// `outStride` pixels apart. `part` lies within the pixels; k >= 1.
void EnlargePixels(const ShellPixels& pixels, const ShellRect& part, int k, uint32_t* out,
                   int outStride);

// Hands `part` of `pixels`, enlarged k times, to `put` a band of whole
// source rows at a time: `band` is `width` x `height` enlarged pixels,
// rows `width` apart, that belong `top` enlarged rows below the part's
// top. The bands share one buffer of a few hundred KB, so that even a whole
// window at 3x needs no more memory than that. One thread only.
using EnlargedBandSink = void (*)(void* context, const uint32_t* band, int width, int height, int top);
void EnlargeInBands(const ShellPixels& pixels, const ShellRect& part, int k, EnlargedBandSink put,
                    void* context);
