#pragma once

#include "presentation/layout/cubit/tab_switcher.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <chrono>

// The tabs of the home layout. One holder for the whole run; every home layout that is created
// hands it a fresh switcher (on the catalogue), which dies with that layout.
class HomeLayoutCubit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(TabSwitcher *tabController READ tabController NOTIFY tabControllerChanged)

public:
    enum class State { HomeLayoutInitial, HomeLayoutChangeScreenState };
    Q_ENUM(State)

    static constexpr int tabCount = 3;
    static constexpr int firstTab = 1;
    static constexpr std::chrono::milliseconds tabAnimation{300};

    static HomeLayoutCubit *instance();
    static HomeLayoutCubit *create(QQmlEngine *, QJSEngine *);
    // For tests that need a holder of their own. Deliberately not default-constructible: the
    // QML engine would then make its own instance instead of calling create().
    explicit HomeLayoutCubit(QObject *parent) : QObject(parent) {}

    State state() const { return m_state; }
    TabSwitcher *tabController() const { return m_tabController; }

    // A new switcher starting on the catalogue, owned by `layout` and replacing any earlier one.
    Q_INVOKABLE TabSwitcher *newTabController(QObject *layout);
    // Selects the tab and tells every listener, also when the tab was already selected.
    Q_INVOKABLE void changeTab(int index);
    // The layout has come in and stands still: the lesson player's engine is readied in the
    // background now, so that the first lesson opens as quickly as the next ones, without the
    // start of the program paying for it.
    Q_INVOKABLE void layoutSettled();

signals:
    // Emitted on every state, also for the same state twice in a row.
    void stateChanged();
    void tabControllerChanged();

private:
    State m_state = State::HomeLayoutInitial;
    QPointer<TabSwitcher> m_tabController;
};
