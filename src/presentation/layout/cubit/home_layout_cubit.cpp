/*
 * Keeps one holder for C++ and QML alike, and passes tab changes on to the switcher of the current
 * layout, if there is one.
 */
#include "presentation/layout/cubit/home_layout_cubit.h"

#include "core/media/engine/media_engine.h"

HomeLayoutCubit *HomeLayoutCubit::instance()
{
    static auto *cubit = new HomeLayoutCubit(nullptr);
    return cubit;
}

HomeLayoutCubit *HomeLayoutCubit::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine would take the static instance as its own and delete it.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

TabSwitcher *HomeLayoutCubit::newTabController(QObject *layout)
{
    m_tabController = new TabSwitcher(tabCount, firstTab, layout ? layout : this);
    // The layout owns it, not the script engine.
    QQmlEngine::setObjectOwnership(m_tabController, QQmlEngine::CppOwnership);
    // The QPointer is already null when destroyed() is emitted, so bindings that read
    // tabController again get null.
    connect(m_tabController, &QObject::destroyed, this, &HomeLayoutCubit::tabControllerChanged);
    emit tabControllerChanged();
    return m_tabController;
}

void HomeLayoutCubit::changeTab(int index)
{
    if (m_tabController)
        m_tabController->animateTo(index, tabAnimation);
    m_state = State::HomeLayoutChangeScreenState;
    emit stateChanged();
}

void HomeLayoutCubit::layoutSettled()
{
    MediaEngine::preloadInBackground();
}
