#pragma once

#include <QObject>

class QNetworkReply;

// The requests made for one screen or state holder. Closing the scope, or destroying it, aborts
// those still running: a screen that is gone holds no connection to the back-end (the stack
// keeps only a few per host, and later requests would queue behind them) and gets no answer.
class RequestScope : public QObject
{
    Q_OBJECT

public:
    explicit RequestScope(QObject *parent = nullptr) : QObject(parent) {}
    ~RequestScope() override;

    void close();
    bool isClosed() const { return m_closed; }
    // Aborts `reply` when the scope closes; at once when it already has.
    void track(QNetworkReply *reply);

signals:
    void closed();

private:
    bool m_closed = false;
};
