#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

// The window-wide loading overlay, callable from any code on the UI thread (the REST client
// wraps its sending requests in show/dismis). The dialog host draws the overlay while
// `isLoadingShown` is true.
//
// C++:  MyLoading::show(); ... MyLoading::dismis();
// QML:  MyLoading.show() / MyLoading.dismis() / MyLoading.isLoadingShown
//       Loader { source: MyLoading.loadingWidget() }   // the centred loading animation
//
// A second show while the overlay is up changes nothing, so one dismis closes it; a dismis
// without an overlay does nothing. Only the overlay is ever closed by dismis, never a dialog.
class MyLoading : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isLoadingShown READ isLoadingShown NOTIFY isLoadingShownChanged)

public:
    static MyLoading *instance();
    static MyLoading *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static void show();
    Q_INVOKABLE static void dismis();
    Q_INVOKABLE static QUrl loadingWidget();

    bool isLoadingShown() const { return m_isLoadingShown; }

signals:
    void isLoadingShownChanged();

private:
    explicit MyLoading(QObject *parent = nullptr) : QObject(parent) {}
    void setLoadingShown(bool shown);

    bool m_isLoadingShown = false;
};
