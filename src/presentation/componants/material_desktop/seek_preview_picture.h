#pragma once

#include "core/media/player/seek_preview.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// Draws the seek bar preview's picture fitted into the item, its shape kept, on black.
class SeekPreviewPicture : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SeekPreview *preview READ preview WRITE setPreview NOTIFY previewChanged)

public:
    explicit SeekPreviewPicture(QQuickItem *parent = nullptr);

    SeekPreview *preview() const { return m_preview; }
    void setPreview(SeekPreview *preview);

    void paint(QPainter *painter) override;

signals:
    void previewChanged();

private:
    QPointer<SeekPreview> m_preview;
    QMetaObject::Connection m_pictureChanged;
};
