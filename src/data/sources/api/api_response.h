#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QNetworkReply>

// One answer of the back-end: its status, its headers and its decoded body (the JSON value when
// the answer declares a JSON content type, otherwise the body as text).
struct ApiResponse
{
    int status = 0;
    QList<QNetworkReply::RawHeaderPair> headers;
    QJsonValue data;
};
