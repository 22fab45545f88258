#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>

#include <memory>
#include <vector>

// The body of one write, read once from start to end and never rewound. The network stack
// resends a request on a fresh connection when the old one closes before the answer, and it
// can only do so by rewinding the body; refusing the rewind makes the request fail instead,
// so a login, a registration or a deletion reaches the server at most once per user action.
// The body is the segments in order (texts and files), so a form streams its files from disk.
class SingleSendBody : public QIODevice
{
    Q_OBJECT

public:
    // An empty body still goes out as a (zero-length) device, so it cannot be resent either.
    explicit SingleSendBody(QObject *parent = nullptr);

    // Appends bytes held in memory.
    void append(const QByteArray &bytes);
    // Appends a device opened for reading; its size counts as it is now.
    void append(std::unique_ptr<QIODevice> device);

    // Opens the body for reading; call once all segments are in.
    bool open(OpenMode mode) override;

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }
    bool reset() override { return false; }
    bool seek(qint64 position) override;
    bool atEnd() const override { return m_offset >= m_size; }
    qint64 bytesAvailable() const override { return m_size - m_offset; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    std::vector<std::unique_ptr<QIODevice>> m_segments;
    std::size_t m_current = 0;
    qint64 m_size = 0;
    qint64 m_offset = 0;
};
