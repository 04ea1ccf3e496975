#pragma once
// The list view of the touch-screen and preset editors: report rows, whole rows selected, no
// editing in place, the focus shown.
#include <QTreeWidget>
#include <functional>

#include "editors/EditorWidgets.h"
#include "platform/qt/QtControls.h"

namespace modules {

template <class Form>
QTreeWidget* MakeReportList(QWidget* parent, platform::Control<Form, platform::kind::Plain> name, int columns) {
  auto* list = platform::Named(new QTreeWidget(parent), name);
  list->setColumnCount(columns);
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setUniformRowHeights(true);
  list->setWordWrap(false);
  platform::MarkFocus(*list);
  return list;
}

// Runs `click` with the row after every click on a row, the row that is already current
// included, and after every key that moves in the list (a row made current by a key is selected,
// so Up on the first row or Down on the only one selects it). Qt signals only a change of the
// current row; the list views of the legacy raise their item click on each of these.
void OnItemClick(QTreeWidget& list, std::function<void(int row)> click);

}  // namespace modules
