/*
 * Keeps the route stack and reports each change to the view by signals. A push or replacement
 * resolves the name to a page and stores the entry, then emits the view's request and last
 * stackChanged, so handlers of both signals already see the new stack.
 */
#include "core/routes/navigator.h"

Navigator *Navigator::instance()
{
    static auto *navigator = new Navigator;
    return navigator;
}

Navigator *Navigator::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine could take ownership and delete an object that C++ callers still
    // use.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QStringList Navigator::routeNames() const
{
    QStringList names;
    for (const Entry &entry : m_stack)
        names << entry.name;
    return names;
}

Navigator::Entry Navigator::makeEntry(const QString &name, const QVariantMap &arguments) const
{
    return {name, arguments, RouteGenerator::getRoute(name, arguments)};
}

void Navigator::pushNamed(const QString &name, const QVariantMap &arguments)
{
    m_stack.append(makeEntry(name, arguments));
    const Entry &entry = m_stack.last();
    emit pushRequested(entry.page.source, entry.page.properties);
    emit stackChanged();
}

void Navigator::pushReplacementNamed(const QString &name, const QVariantMap &arguments)
{
    // There is no top route to replace, so the first route is pushed.
    if (m_stack.isEmpty()) {
        pushNamed(name, arguments);
        return;
    }
    m_stack.last() = makeEntry(name, arguments);
    const Entry &entry = m_stack.last();
    emit replaceTopRequested(entry.page.source, entry.page.properties);
    emit stackChanged();
}

void Navigator::pushNamedAndRemoveAll(const QString &name, const QVariantMap &arguments)
{
    m_stack = {makeEntry(name, arguments)};
    const Entry &entry = m_stack.last();
    emit replaceAllRequested(entry.page.source, entry.page.properties);
    emit stackChanged();
}

void Navigator::pop()
{
    if (!canPop())
        return;
    m_stack.removeLast();
    emit popRequested(1);
    emit stackChanged();
}

void Navigator::popUntil(const QString &name)
{
    int count = 0;
    // On a stack of a, b, c, popUntil("a") counts c and b and pops 2. An unknown name also stops
    // at the last remaining route, so it pops 2 as well; "c" gives 0 and nothing is emitted.
    while (m_stack.size() - count > 1 && m_stack.at(m_stack.size() - 1 - count).name != name)
        ++count;
    if (count == 0)
        return;
    m_stack.resize(m_stack.size() - count);
    emit popRequested(count);
    emit stackChanged();
}

void Navigator::reset()
{
    // The view gets no request here; only stackChanged goes out.
    m_stack.clear();
    emit stackChanged();
}
