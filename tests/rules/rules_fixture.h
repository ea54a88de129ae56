// Shared fixture of the rules tests: every global of the game state starts
// at zero and the clock that seeds random choices is one the test sets.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <initializer_list>

#include "rules/rules.h"
#include "tests/support/rules_state.h"

namespace rules_test {

using Cells = std::array<int32_t, MAX_CELLS>;

inline std::time_t FakeNow = 0;

inline std::time_t FakeClock(std::time_t* out) {
    if (out != nullptr) *out = FakeNow;
    return FakeNow;
}

inline Cells BoardCopy() {
    Cells cells;
    std::copy(std::begin(Board), std::end(Board), cells.begin());
    return cells;
}

inline void Place(int player, std::initializer_list<int> cells) {
    for (int cell : cells) Board[cell] = player;
}

inline void ClearState() { ZeroRulesState(); }

class RulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearState();
        FakeNow = 1'700'000'000;
        RulesClock = FakeClock;
    }
    void TearDown() override { RulesClock = realClock_; }

private:
    ClockFunction realClock_ = RulesClock;
};

}  // namespace rules_test
