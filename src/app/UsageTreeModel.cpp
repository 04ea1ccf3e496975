#include "app/UsageTreeModel.h"

#include <QIcon>

#include "platform/qt/TextQt.h"
#include "ui/Pictures.h"

namespace app {

UsageTreeModel::UsageTreeModel(const model::Env& env, QObject* parent) : QAbstractItemModel(parent), env_(env) {
  first_.assign(2, 0);
}

// A node whose parent does not come before it stands as a root: the child lists stay a tree.
int UsageTreeModel::ParentOf(int node) const {
  const int p = tree_.nodes[size_t(node)].parent;
  return p >= 0 && p < node ? p : -1;
}

void UsageTreeModel::SetTree(UsageTree tree) {
  beginResetModel();
  tree_ = std::move(tree);
  tree_.nodes.shrink_to_fit();  // a drawing the user cancelled keeps room for the whole tree
  const int n = int(tree_.nodes.size());
  // Counted per parent, then placed in node order: every child list in one array, in order.
  first_.assign(size_t(n) + 2, 0);
  for (int i = 0; i < n; ++i) ++first_[size_t(ParentOf(i)) + 2];
  for (size_t p = 2; p < first_.size(); ++p) first_[p] += first_[p - 1];
  children_.resize(size_t(n));
  row_.resize(size_t(n));
  std::vector<int> next(first_.begin(), first_.end() - 1);
  for (int i = 0; i < n; ++i) {
    const size_t p = size_t(ParentOf(i) + 1);
    row_[size_t(i)] = next[p] - first_[p];
    children_[size_t(next[p]++)] = i;
  }
  endResetModel();
}

int UsageTreeModel::NodeOf(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != this || index.internalId() >= tree_.nodes.size()) return -1;
  return int(index.internalId());
}

QModelIndex UsageTreeModel::IndexOf(int node) const {
  if (node < 0 || size_t(node) >= tree_.nodes.size()) return {};
  return createIndex(row_[size_t(node)], 0, quintptr(node));
}

QModelIndex UsageTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0 || row >= rowCount(parent)) return {};
  const int first = first_[size_t(NodeOf(parent) + 1)];  // a valid parent: rowCount found its node
  return createIndex(row, 0, quintptr(children_[size_t(first + row)]));
}

QModelIndex UsageTreeModel::parent(const QModelIndex& child) const {
  const int node = NodeOf(child);
  return node < 0 ? QModelIndex() : IndexOf(ParentOf(node));
}

int UsageTreeModel::rowCount(const QModelIndex& parent) const {
  const int node = NodeOf(parent);
  if (parent.isValid() && (node < 0 || parent.column() != 0)) return 0;
  const size_t p = size_t(node + 1);
  return first_[p + 1] - first_[p];
}

int UsageTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant UsageTreeModel::data(const QModelIndex& index, int role) const {
  const int node = NodeOf(index);
  if (node < 0) return {};
  const UsageNode& n = tree_.nodes[size_t(node)];
  if (role == Qt::DisplayRole) return platform::ToQt(env_.codePage, n.text);
  // Every node of a picture shows its one icon: a reference, not a copy of its pixmaps.
  if (role == Qt::DecorationRole && n.picture != usagepic::None) return ui::ToolbarPicture(n.picture);
  return {};
}

}  // namespace app
