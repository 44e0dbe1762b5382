#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QLabel;
class QWidget;

// What the pages of a document window share of their look.
void SetPageColor(QWidget* widget, QPalette::ColorRole role, const QColor& color);
// A label of its natural size at (`left`, `top`) of `parent`, sized again for `text`
// when its font changes.
QLabel* PageLabel(QWidget* parent, const QString& text, int left, int top);
