// The layout the host's choosers share: a table of rows over OK and Cancel.
#pragma once

#include <QDialog>
#include <QTableWidget>

// Puts table over OK and Cancel in dialog, sized width x height pixels; a double-clicked row is chosen
// as OK chooses the selected one.
void LayOutChooser(QDialog& dialog, QTableWidget& table, int width, int height);
