#pragma once

#include <QNetworkReply>

#include <coroutine>

// `co_await ReplyFinished{reply}` resumes the waiting coroutine once, when `reply` finishes.
// A reply aborted before its queued start (an address the stack cannot open) announces
// `finished` a second time when that start runs; by then the waiting request has ended and its
// frame is gone, so a second resume, or a queued one still pending, would jump into freed memory.
//
// It holds a plain pointer, as the caller owns the reply until it has finished: GCC 12 may
// destroy a brace-initialised awaiter of a `co_await` expression twice, harmless only for one
// with nothing to destroy.
struct ReplyFinished
{
    QNetworkReply *reply;

    bool await_ready() const noexcept { return !reply || reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> waiting) const
    {
        QObject::connect(
            reply, &QNetworkReply::finished, reply, [waiting] { waiting.resume(); },
            Qt::SingleShotConnection);
    }
    void await_resume() const noexcept {}
};
