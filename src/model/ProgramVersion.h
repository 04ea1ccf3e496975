#pragma once
// The program version: the splash window, the status bar, the About boxes, the live link and the
// project file writer all read it from here. Its numbers are the build's (CMakeLists.txt).
#include "model/ProgramVersionNumber.h"

namespace model {

struct ProgramVersion {
  int major;
  int minor;
  int revision;
};

inline constexpr ProgramVersion kProgramVersion{kVersionMajor, kVersionMinor, kVersionRevision};

enum class BuildStage { Alpha, Beta, Release };

// Revisions below 50 are alpha builds, below 100 beta builds; both refuse to save projects.
constexpr BuildStage StageOf(const ProgramVersion& v) {
  return v.revision < 50 ? BuildStage::Alpha : v.revision < 100 ? BuildStage::Beta : BuildStage::Release;
}

}  // namespace model
