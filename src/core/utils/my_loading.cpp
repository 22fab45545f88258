/*
 * Keeps one overlay flag in a shared instance that the static calls and QML both use, and signals
 * only real changes.
 */
#include "core/utils/my_loading.h"

MyLoading *MyLoading::instance()
{
    static auto *loading = new MyLoading;
    return loading;
}

MyLoading *MyLoading::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine could delete the instance that C++ callers still use.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void MyLoading::show()
{
    instance()->setLoadingShown(true);
}

void MyLoading::dismis()
{
    instance()->setLoadingShown(false);
}

QUrl MyLoading::loadingWidget()
{
    return QUrl(QStringLiteral("qrc:/Quorvel/qml/componants/LoadingWidget.qml"));
}

void MyLoading::setLoadingShown(bool shown)
{
    if (m_isLoadingShown == shown)
        return;
    m_isLoadingShown = shown;
    emit isLoadingShownChanged();
}
