/*
 * Paints the current picture of a preview object held through a guarded pointer, and asks for a
 * repaint whenever that object reports a new picture or is replaced.
 */
#include "presentation/componants/material_desktop/seek_preview_picture.h"

#include <QPainter>

SeekPreviewPicture::SeekPreviewPicture(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // Opaque painting promises that every pixel gets covered, so paint() fills the whole area
    // before it can return early without a picture.
    setOpaquePainting(true);
}

void SeekPreviewPicture::setPreview(SeekPreview *preview)
{
    if (preview == m_preview)
        return;
    // Without this the former preview would go on triggering repaints after its replacement.
    disconnect(m_pictureChanged);
    m_preview = preview;
    if (preview)
        m_pictureChanged =
            connect(preview, &SeekPreview::pictureChanged, this, [this] { update(); });
    emit previewChanged();
    update();
}

void SeekPreviewPicture::paint(QPainter *painter)
{
    const QRectF area = boundingRect();
    painter->fillRect(area, Qt::black);
    const QImage picture = m_preview ? m_preview->picture() : QImage();
    if (picture.isNull())
        return;
    const QSizeF shown = QSizeF(picture.size()).scaled(area.size(), Qt::KeepAspectRatio);
    const QRectF target(area.center() - QPointF(shown.width(), shown.height()) / 2, shown);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, picture);
}
