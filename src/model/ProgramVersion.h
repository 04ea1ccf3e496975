#pragma once
// The program version: the splash window, the status bar, the About boxes, the live link and the
// project file writer all read it from here. Its numbers are the build's (CMakeLists.txt).
#include <string>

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

// The version as both programs show it: "2.75/16" for 2.75 revision 116, "2.75 Alfa 49" and
// "2.75 Beta 0" in test builds.
inline std::string VersionNumberText(const ProgramVersion& v) {
  std::string text = std::to_string(v.major) + "." + std::to_string(v.minor);
  switch (StageOf(v)) {
    case BuildStage::Alpha: return text + " Alfa " + std::to_string(v.revision);
    case BuildStage::Beta: return text + " Beta " + std::to_string(v.revision - 50);
    case BuildStage::Release: break;
  }
  return text + "/" + std::to_string(v.revision - 100);
}

}  // namespace model
