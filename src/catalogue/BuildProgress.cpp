#include "catalogue/BuildProgress.h"

#include <algorithm>
#include <array>
#include <vector>

#include "shell/Numbers.h"
#include "shell/UserPrompts.h"

namespace tessaron {

namespace {

// Tenths of a second each step took in a build with MAME 0.251's 45,294 machines.
constexpr std::array<int, kBuildStepCount> kStepWeights = {
    3,    // -listfull
    3,    // -listsource
    3,    // -listclones
    440,  // -listxml
    4,    // the subset index read
    10,   // the subset index and the machine facts saved
    4,    // the games read
    3,    // the clones marked
    4,    // the driver list
    2,    // the full list saved
};

struct Plan {
  bool open = false;
  bool shown = false;
  std::array<bool, kBuildStepCount> planned{};
  std::array<bool, kBuildStepCount> finished{};
  double total = 0, finishedWeight = 0;
  int percent = -1;
};

Plan& CurrentPlan() {
  static Plan plan;
  return plan;
}

size_t Index(BuildStep step) { return static_cast<size_t>(step); }

std::vector<BuildStep> StepsOf(bool subsets, bool fullList) {
  std::vector<BuildStep> steps;
  for (Listing l : ListingsToCapture(subsets, fullList)) steps.push_back(CaptureStepOf(l));
  if (subsets) steps.insert(steps.end(), {BuildStep::kParseSubsets, BuildStep::kSaveSubsets});
  if (fullList)
    steps.insert(steps.end(), {BuildStep::kParseGames, BuildStep::kParseClones, BuildStep::kDriverList,
                               BuildStep::kSaveGames});
  return steps;
}

}  // namespace

BuildStep CaptureStepOf(Listing listing) {
  switch (listing) {
    case Listing::GameList: return BuildStep::kCaptureGameList;
    case Listing::Details: return BuildStep::kCaptureDetails;
    case Listing::Clones: return BuildStep::kCaptureClones;
    case Listing::Info: return BuildStep::kCaptureInfo;
  }
  return BuildStep::kCaptureInfo;
}

BuildProgressPlan::BuildProgressPlan(bool subsets, bool fullList, bool shown) : owner_(false) {
  if (CurrentPlan().open) return;
  const std::vector<BuildStep> steps = StepsOf(subsets, fullList);
  if (steps.empty()) return;  // nothing is built: a build begun later plans itself
  owner_ = true;
  Plan& plan = CurrentPlan();
  plan = Plan{};
  plan.open = true;
  plan.shown = shown;
  for (BuildStep step : steps) {
    plan.planned[Index(step)] = true;
    plan.total += kStepWeights[Index(step)];
  }
  plan.percent = 0;
  if (shown) Prompts().Progress(0);  // the bar starts the build empty
}

BuildProgressPlan::~BuildProgressPlan() {
  if (owner_) CurrentPlan() = Plan{};
}

bool BuildStepPlanned(BuildStep step) {
  const Plan& plan = CurrentPlan();
  return plan.open && plan.planned[Index(step)];
}

void ReportBuildStep(BuildStep step, double done) {
  Plan& plan = CurrentPlan();
  const size_t i = Index(step);
  if (!plan.open || !plan.planned[i] || plan.finished[i] || plan.total <= 0) return;
  const double weight = kStepWeights[i];
  const double part = std::clamp(done, 0.0, 1.0);
  if (part >= 1.0) {
    plan.finished[i] = true;
    plan.finishedWeight += weight;
  }
  const int percent = RoundToInt(100.0 * (plan.finishedWeight + (part < 1.0 ? weight * part : 0.0)) / plan.total);
  if (percent <= plan.percent) return;
  plan.percent = percent;
  if (plan.shown) Prompts().Progress(percent);
}

}  // namespace tessaron
