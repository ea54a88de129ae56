// A modal message box: the text exactly as given, line by line, and one
// OK button.
#pragma once

#include <string>
#include <vector>

class Fl_Window;

// The text's lines; a line break that ends the text adds no empty line.
std::vector<std::string> SplitLines(const char* text);

// Shows the box, titled caption, centred over owner (over the screen when
// owner is null or hidden), and returns when it is closed. Meanwhile
// every other window takes no input but still repaints. Its lettering and
// measures are scale times their size at 1x.
void RunFltkMessageBox(Fl_Window* owner, const char* text, const char* caption, int scale);
