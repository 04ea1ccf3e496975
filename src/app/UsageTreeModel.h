#pragma once
// The tree of outputs and their users as Qt's views ask for it. The model serves the node list
// itself: a node's text is decoded from the code page and its picture's shared icon handed out
// only when a view asks, and nothing is kept per node but its place among its parent's children.
#include <QAbstractItemModel>
#include <vector>

#include "app/UsageTree.h"
#include "model/Env.h"

namespace app {

class UsageTreeModel : public QAbstractItemModel {
 public:
  // The texts are decoded with the code page the environment has when they are shown.
  explicit UsageTreeModel(const model::Env& env, QObject* parent = nullptr);

  // Shows `tree` in place of the tree shown so far, as a reset of the model.
  void SetTree(UsageTree tree);
  const UsageTree& Tree() const { return tree_; }
  // The node an index of this model stands for; -1 for none.
  int NodeOf(const QModelIndex& index) const;
  QModelIndex IndexOf(int node) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  int ParentOf(int node) const;

  const model::Env& env_;
  UsageTree tree_;
  // The children of node p are children_[first_[p + 1]] up to children_[first_[p + 2]], those of
  // no node (p = -1) the roots; row_ is each node's place among its parent's children.
  std::vector<int> first_, children_, row_;
};

}  // namespace app
