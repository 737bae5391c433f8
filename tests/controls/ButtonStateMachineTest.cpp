#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ButtonStateMachine.h"

using namespace tessaron;
using B = ButtonStateMachine;

namespace {
// A button with a hand-driven clock that writes every event into a log; the frames a keyboard
// click asks for wait until the test plays them.
struct Rig {
  int64_t now = 1000;
  std::vector<std::string> log;
  std::vector<int> draws;
  std::vector<int> framesAsked;
  B m{{[this] { log.push_back("Click"); },
       [this](int b, int, double, double) { log.push_back("MouseUp" + std::to_string(b)); },
       [this](int b, int, double, double) { log.push_back("MouseDown" + std::to_string(b)); },
       [this](int, int, double, double) {},
       [this] { log.push_back("MouseEnter"); },
       [this] { log.push_back("MouseExit"); },
       [this](int s) { draws.push_back(s); },
       [this](int ms) { framesAsked.push_back(ms); },
       [this] { return now; }}};
  int Clicks() const {
    int n = 0;
    for (const auto& e : log) n += e == "Click";
    return n;
  }
  void Click(bool inside = true) {
    m.MouseDown(B::kLeft, 0, 5, 5, inside);
    now += 10;
    m.MouseUp(B::kLeft, 0, 5, 5, inside);
  }
};
}  // namespace

TEST(ButtonStateMachine, HoverPressReleaseClicks) {
  Rig r;
  r.m.MouseMove(0, 0, 5, 5, true);
  EXPECT_EQ(r.m.State(), B::kOver);
  r.m.MouseDown(B::kLeft, 0, 5, 5, true);
  EXPECT_EQ(r.m.State(), B::kPressedOver);
  r.now += 100;
  r.m.MouseUp(B::kLeft, 0, 5, 5, true);
  EXPECT_EQ(r.m.State(), B::kOver);
  EXPECT_EQ(r.log, (std::vector<std::string>{"MouseEnter", "MouseDown1", "Click", "MouseUp1"}));
}

TEST(ButtonStateMachine, SecondClickWithin40msIsIgnored) {
  Rig r;
  r.Click();
  r.now += 30;
  r.Click();
  EXPECT_EQ(r.Clicks(), 1);
  r.now += 100;
  r.Click();
  EXPECT_EQ(r.Clicks(), 2);
}

TEST(ButtonStateMachine, PressMoveOutReleaseGivesExitAndNoClick) {
  Rig r;
  r.m.MouseMove(0, 0, 5, 5, true);
  r.m.MouseDown(B::kLeft, 0, 5, 5, true);
  r.m.MouseMove(B::kLeft, 0, 500, 5, false);
  EXPECT_EQ(r.m.State(), B::kNormal);
  r.m.MouseUp(B::kLeft, 0, 500, 5, false);
  EXPECT_EQ(r.Clicks(), 0);
  EXPECT_EQ(r.log.back(), "MouseExit");
  EXPECT_EQ(r.m.State(), B::kNormal);
}

TEST(ButtonStateMachine, RightPressRaisesMouseDownButNeverClicks) {
  Rig r;
  r.m.MouseMove(0, 0, 5, 5, true);
  r.m.MouseDown(B::kRight, 0, 5, 5, true);
  EXPECT_EQ(r.m.State(), B::kNormal);
  r.now += 100;
  r.m.MouseUp(B::kRight, 0, 5, 5, true);
  EXPECT_EQ(r.Clicks(), 0);
  EXPECT_EQ(r.log, (std::vector<std::string>{"MouseEnter", "MouseUp1", "MouseDown2", "MouseUp2"}));
}

TEST(ButtonStateMachine, KeyboardClicksShowPressedThenReleasedBeforeClicking) {
  Rig r;
  r.m.MouseMove(0, 0, 5, 5, true);
  r.draws.clear();
  r.m.KeyPress(B::kEnter);
  // Nothing waits inside the key: the pressed look is drawn and the next frame asked for.
  EXPECT_EQ(r.draws, (std::vector<int>{B::kPressedOver}));
  EXPECT_EQ(r.framesAsked, (std::vector<int>{50}));
  EXPECT_EQ(r.Clicks(), 0);
  r.m.NextKeyFrame();
  EXPECT_EQ(r.draws, (std::vector<int>{B::kPressedOver, B::kOver}));
  EXPECT_EQ(r.Clicks(), 0);
  r.m.NextKeyFrame();
  EXPECT_EQ(r.Clicks(), 1);
  EXPECT_EQ(r.m.State(), B::kOver);  // restored to the state before the key
  EXPECT_FALSE(r.m.KeyClickRunning());

  r.draws.clear();
  r.m.KeyDown(B::kSpace);
  r.m.KeyDown(B::kSpace);  // held: repeats draw nothing more
  r.m.KeyDown(B::kSpace);
  EXPECT_EQ(r.draws, (std::vector<int>{B::kPressedOver}));
  r.m.KeyUp(B::kSpace);
  EXPECT_EQ(r.Clicks(), 1);
  r.m.NextKeyFrame();
  EXPECT_EQ(r.Clicks(), 2);
  EXPECT_EQ(r.m.State(), B::kOver);

  r.m.enabled = false;
  r.m.KeyPress(B::kEnter);
  r.Click();
  EXPECT_EQ(r.Clicks(), 2);
}

TEST(ButtonStateMachine, ASecondKeyFinishesTheRunningKeyboardClickAtOnce) {
  Rig r;
  r.m.KeyPress(B::kEnter);
  r.m.KeyPress(B::kEnter);
  EXPECT_EQ(r.Clicks(), 1);
  r.m.KeyDown(B::kSpace);  // the second Enter's click ends before the space bar is pressed
  EXPECT_EQ(r.Clicks(), 2);
  EXPECT_EQ(r.m.State(), B::kPressedOver);
  r.m.KeyUp(B::kSpace);
  r.m.NextKeyFrame();
  EXPECT_EQ(r.Clicks(), 3);
  // The pointer was never over the button: it ends in its normal look, drawn so.
  EXPECT_EQ(r.m.State(), B::kNormal);
  EXPECT_EQ(r.draws.back(), B::kNormal);
}

// Escape cancels a space press and ends in the look the pointer calls for; the release of an
// Escape the button never saw pressed (one that closed its menu) changes nothing.
TEST(ButtonStateMachine, EscapeEndsInTheLookOfWhereThePointerIs) {
  struct Row {
    bool pointerOver;
    bool spaceFirst;
    bool escapePressedHere;
    int state;
  };
  const Row rows[] = {
      {true, false, true, B::kOver},   {false, false, true, B::kNormal}, {true, true, true, B::kOver},
      {false, true, true, B::kNormal}, {false, false, false, B::kNormal}, {true, false, false, B::kOver},
  };
  for (const Row& row : rows) {
    Rig r;
    if (row.pointerOver) r.m.MouseMove(0, 0, 5, 5, true);
    if (row.spaceFirst) r.m.KeyDown(B::kSpace);
    if (row.escapePressedHere) r.m.KeyDown(B::kEscape);
    r.m.KeyUp(B::kEscape);
    r.m.KeyUp(B::kSpace);
    EXPECT_EQ(r.m.State(), row.state) << row.pointerOver << row.spaceFirst << row.escapePressedHere;
    EXPECT_EQ(r.Clicks(), 0);
    EXPECT_TRUE(r.framesAsked.empty());
  }
}
