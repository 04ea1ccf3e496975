// The model that serves the tree of outputs to the main window's view, over hand-made node lists.
#include "app/UsageTreeModel.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <set>

#include "support/TestApplication.h"
#include "ui/Pictures.h"

using namespace app;

namespace {

UsageNode Node(int parent, const char* text, int picture = usagepic::User) {
  UsageNode n;
  n.parent = parent;
  n.text = text;
  n.picture = parent < 0 ? usagepic::None : picture;
  return n;
}

// The model as a view walks it, "text(child child)" per node, checking on the way that every
// child knows its parent and row and stands for one node only.
std::string Walk(const UsageTreeModel& m, const QModelIndex& parent, std::set<int>& seen) {
  std::string out;
  for (int row = 0; row < m.rowCount(parent); ++row) {
    const QModelIndex i = m.index(row, 0, parent);
    EXPECT_TRUE(i.isValid());
    EXPECT_EQ(i.row(), row);
    EXPECT_EQ(m.parent(i), parent) << i.data().toString().toStdString();
    const int node = m.NodeOf(i);
    EXPECT_TRUE(seen.insert(node).second) << node;
    EXPECT_EQ(m.IndexOf(node), i);
    if (!out.empty()) out += ' ';
    out += i.data().toString().toStdString();
    if (m.rowCount(i) > 0) out += "(" + Walk(m, i, seen) + ")";
  }
  return out;
}

std::string Walk(const UsageTreeModel& m) {
  std::set<int> seen;
  std::string out = Walk(m, {}, seen);
  EXPECT_EQ(seen.size(), m.Tree().nodes.size());
  return out;
}

class UsageTreeModelTest : public ::testing::Test {
 protected:
  UsageTreeModelTest() { testsupport::App(); }
  model::Env env;
  UsageTreeModel m{env};
};

TEST_F(UsageTreeModelTest, ChildrenStandInNodeOrderUnderTheirParentsWhereverTheyAreInTheList) {
  EXPECT_EQ(m.rowCount(), 0);
  EXPECT_EQ(Walk(m), "");
  // The children of a parent need not follow each other in the list.
  m.SetTree({{Node(-1, "A"), Node(-1, "B"), Node(0, "a1"), Node(1, "b1"), Node(0, "a2"), Node(2, "a1x"), Node(4, "a2x"),
              Node(2, "a1y"), Node(-1, "C")}});
  EXPECT_EQ(Walk(m), "A(a1(a1x a1y) a2(a2x)) B(b1) C");
  EXPECT_EQ(m.columnCount(), 1);
  // Nothing outside the tree: rows and columns beyond it, no node, a node beyond the list.
  EXPECT_FALSE(m.index(3, 0).isValid());
  EXPECT_FALSE(m.index(0, 1).isValid());
  EXPECT_FALSE(m.index(-1, 0).isValid());
  EXPECT_FALSE(m.index(0, 0, m.IndexOf(8)).isValid());
  EXPECT_FALSE(m.IndexOf(-1).isValid());
  EXPECT_FALSE(m.IndexOf(9).isValid());
  EXPECT_EQ(m.NodeOf({}), -1);
  EXPECT_FALSE(m.parent(m.IndexOf(0)).isValid());

  // A new tree resets the model; an index of the old one, beyond the new list, is no node.
  const QModelIndex old = m.IndexOf(7);
  m.SetTree({{Node(-1, "R"), Node(0, "r1")}});
  EXPECT_EQ(Walk(m), "R(r1)");
  EXPECT_EQ(m.NodeOf(old), -1);
  EXPECT_EQ(m.rowCount(old), 0);
}

TEST_F(UsageTreeModelTest, ANodeWhoseParentDoesNotComeBeforeItStandsAsARoot) {
  m.SetTree({{Node(-1, "A"), Node(1, "self"), Node(3, "later"), Node(0, "a1"), Node(9, "beyond")}});
  EXPECT_EQ(Walk(m), "A(a1) self later beyond");
}

TEST_F(UsageTreeModelTest, TextsAreDecodedWhenShownAndEachPictureIsItsOneSharedIcon) {
  m.SetTree({{Node(-1, "Relays"), Node(0, "REL \xE0", usagepic::Output), Node(0, "10 \xE0", usagepic::Module)}});
  const QModelIndex root = m.index(0, 0), relay = m.index(0, 0, root), module = m.index(1, 0, root);
  EXPECT_EQ(relay.data().toString(), QString::fromUtf8("REL à"));
  env.codePage = platform::CodePage::Cp1251;  // a project of another page replaced the one shown
  EXPECT_EQ(relay.data().toString(), QString::fromUtf8("REL а"));
  EXPECT_FALSE(root.data(Qt::DecorationRole).isValid());
  EXPECT_EQ(relay.data(Qt::DecorationRole).value<QIcon>().cacheKey(), ui::ToolbarPicture(usagepic::Output).cacheKey());
  EXPECT_EQ(module.data(Qt::DecorationRole).value<QIcon>().cacheKey(), ui::ToolbarPicture(usagepic::Module).cacheKey());
  EXPECT_FALSE(relay.data(Qt::ToolTipRole).isValid());
}

}  // namespace
