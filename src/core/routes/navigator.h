#pragma once

#include "core/routes/route_generator.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

// The root navigator: it owns the stack of routes (name + arguments) and tells the view's
// StackView what to show. C++ code (sign-out on 401, sign-in) and views use the same object,
// so the stack a test inspects is the stack the user sees.
class Navigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList routeNames READ routeNames NOTIFY stackChanged)
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)

public:
    struct Entry
    {
        QString name;
        QVariantMap arguments;
        RoutePage page;
    };

    static Navigator *instance();
    static Navigator *create(QQmlEngine *, QJSEngine *);

    QStringList routeNames() const;
    int depth() const { return int(m_stack.size()); }
    const QList<Entry> &stack() const { return m_stack; }

    Q_INVOKABLE void pushNamed(const QString &name, const QVariantMap &arguments = {});
    Q_INVOKABLE void pushReplacementNamed(const QString &name, const QVariantMap &arguments = {});
    // Pushes the route and removes every route below it.
    Q_INVOKABLE void pushNamedAndRemoveAll(const QString &name, const QVariantMap &arguments = {});
    Q_INVOKABLE bool canPop() const { return m_stack.size() > 1; }
    Q_INVOKABLE void pop();
    // Pops until the top route carries the given name; the bottom route is never popped.
    Q_INVOKABLE void popUntil(const QString &name);

    // For tests that build a fresh root in one process.
    void reset();

signals:
    void pushRequested(const QUrl &source, const QVariantMap &properties);
    void replaceTopRequested(const QUrl &source, const QVariantMap &properties);
    void replaceAllRequested(const QUrl &source, const QVariantMap &properties);
    void popRequested(int count);
    void stackChanged();

private:
    explicit Navigator(QObject *parent = nullptr) : QObject(parent) {}
    Entry makeEntry(const QString &name, const QVariantMap &arguments) const;

    QList<Entry> m_stack;
};
