#pragma once
// The list view of the touch-screen and preset editors: report rows, whole rows selected, no
// editing in place.
#include <QTreeWidget>

#include "editors/EditorWidgets.h"

namespace modules {

inline QTreeWidget* MakeReportList(QWidget* parent, const char* name, int columns) {
  auto* list = editors::Named(new QTreeWidget(parent), name);
  list->setColumnCount(columns);
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setUniformRowHeights(true);
  list->setWordWrap(false);
  return list;
}

}  // namespace modules
