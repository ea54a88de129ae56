// Fontconfig reads its whole configuration the first time any font is
// wanted: on the way to the first frame, for the menu bar's labels. Reading
// it on a thread of its own while the program sets itself up takes that
// time off the first frame.
#pragma once

#include <thread>

class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Waits until the configuration is read; at once after the first call.
    void Wait();

private:
    std::thread reader_;
};
