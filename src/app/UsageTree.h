#pragma once
// The tree of outputs and their users: for every relay, dimmer and motor output, sensor, audio
// zone and flag of the project, the functions, moods, conditions, sensors and input modules
// whose records refer to it, and below each of those what refers to that user in turn. Built
// as a plain list of nodes from the project; the main window shows it in its tree `Outl`.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/Codes.h"
#include "model/Env.h"

namespace app {

// Pictures of the nodes.
namespace usagepic {
inline constexpr int None = 0;    // a root
inline constexpr int Output = 6;  // outputs, audio zones and flags
inline constexpr int Module = 7;  // input modules
inline constexpr int User = 8;    // sensors and every function
}  // namespace usagepic

// Kind of an input module in the item identity of a node.
inline constexpr int kModuleKind = model::fnc::InputModule;
// Users are searched at most this deep; a deeper chain refers back to itself.
inline constexpr int kMaxSearchDepth = 20;
// A tree holds this many nodes at most, its roots included. Users that nest in layers, each
// holding two of the layer below, double the paths with every layer: within the model's limits
// the complete tree would run to billions of nodes.
inline constexpr int kMaxUsageNodes = 30000;

struct UsageNode {
  int parent = -1;   // index of the node it stands under in UsageTree::nodes; -1 for a root
  std::string text;  // code-page bytes
  std::string key;   // "Key" + four-digit counter + kind × 256 + number; empty for a root
  int kind = 0;      // item identity; 0 for a root
  int number = 0;
  int picture = usagepic::None;
  bool expanded = false;  // only the roots are expanded
};

struct UsageTree {
  std::vector<UsageNode> nodes;  // parents before their children, children in order
  bool cancelled = false;        // by the user or by the depth limit
  // Why the drawing ended early, for the window to say once its progress box is gone
  // (code-page bytes); empty when it did not.
  std::string problem;
};

// What the drawing asks of the window while it runs; either may be empty.
struct UsageTreeProgress {
  std::function<void(const std::string&)> label;  // the progress text (code-page bytes)
  std::function<bool()> poll;                     // pending events once; true when the user cancelled
};

// The whole tree of the project. A chain of users deeper than kMaxSearchDepth ends the drawing
// as a cancel does, with the problem "Problem: no end!": later roots keep at most their first
// item. So does a tree that would grow past `maxNodes` nodes, with a problem that says the tree is
// not complete; the nodes the later roots then hold are within the limit too.
UsageTree BuildOutputsTree(model::Env& env, const UsageTreeProgress& progress = {}, int maxNodes = kMaxUsageNodes);

// The item (kind, number) that a double-click on node `index` opens: nothing for no node
// (-1 or out of range) and for the first root; every other root gives (0, 0).
std::optional<std::pair<int, int>> UsageNodeTarget(const UsageTree& tree, int index);

}  // namespace app
