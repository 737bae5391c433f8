#pragma once
// The splash bar over a whole catalogue build. A build runs MAME for up to four listings and then
// reads them; the bar fills once, from nothing to full, over all of it. Each step has the share of
// the bar that it takes of a build's time, so that the half-minute of -listxml is not one step
// among nine. The start-up sequence plans the subset index and the full list as one build; a
// build begun on its own plans itself.
#include "catalogue/MameCapture.h"

namespace tessaron {

enum class BuildStep {
  kCaptureGameList,
  kCaptureDetails,
  kCaptureClones,
  kCaptureInfo,
  kParseSubsets,
  kSaveSubsets,
  kParseGames,
  kParseClones,
  kDriverList,
  kSaveGames,
};
inline constexpr int kBuildStepCount = static_cast<int>(BuildStep::kSaveGames) + 1;

BuildStep CaptureStepOf(Listing listing);

// Plans the bar over the builds about to run, while it lives: the captures of the listings not on
// disk yet, and the steps of the subset index, the full list or both. While one plan lives, the
// builds inside it make none of their own; shown false keeps the bar as it is.
class BuildProgressPlan {
 public:
  BuildProgressPlan(bool subsets, bool fullList, bool shown);
  ~BuildProgressPlan();
  BuildProgressPlan(const BuildProgressPlan&) = delete;
  BuildProgressPlan& operator=(const BuildProgressPlan&) = delete;

 private:
  bool owner_;
};

// Whether the plan that lives holds step: a capture for the subset index asks whether the full
// list's listings are wanted as well, so that MAME writes them all side by side.
bool BuildStepPlanned(BuildStep step);

// How much of a step is done (0 to 1); the bar is given the whole build's percentage when that
// grew. A step the plan does not hold moves nothing.
void ReportBuildStep(BuildStep step, double done);

}  // namespace tessaron
