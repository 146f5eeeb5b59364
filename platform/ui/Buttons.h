#pragma once

#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

class QFrame;
class QHBoxLayout;

namespace ui {

// A tool bar button (B_Novo, B_Grava, B_Sair). It never takes the focus, so clicking it leaves the focused
// editor where it is: actions commit the editor themselves.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr);
    SpeedButton(const QString& text, QWidget* parent);
};

// An entry of a screen's menus (Novo1, Sair1).
class MenuItem : public QAction {
    Q_OBJECT
public:
    explicit MenuItem(QObject* parent = nullptr);
    MenuItem(const QString& text, QObject* parent);
};

// A push button. Enter never presses it as a default button (autoDefault off), so that the screens' Enter
// rule holds.
class PushButton : public QPushButton {
    Q_OBJECT
public:
    explicit PushButton(QWidget* parent = nullptr);
    PushButton(const QString& text, QWidget* parent);
};

// A row of tool bar buttons and dividers, left-aligned. Its buttons are ordinary child widgets: hiding one
// (setVisible) closes its gap.
class ToolBar : public QWidget {
    Q_OBJECT
public:
    explicit ToolBar(QWidget* parent = nullptr);

    // Adds a widget (usually a SpeedButton) after the others, or at a place among them.
    void addWidget(QWidget* widget);
    void insertWidget(int index, QWidget* widget);
    // A vertical divider line, named as the screen names it.
    QFrame* addDivider(const QString& name = QString());
    QFrame* insertDivider(int index, const QString& name = QString());
    // Place of a widget among the tool bar's items; -1 when it is not one.
    int indexOf(QWidget* widget) const;
    int count() const;

private:
    QFrame* makeDivider(const QString& name);
    QHBoxLayout* layout_;
};

} // namespace ui
