#pragma once

#include <QMatrix4x4>
#include <QSGMaterial>

// An opaque material that writes depth and no colour, drawn on its own (never merged with other
// nodes), which remembers the matrix the scene last drew it with: that matrix also carries the
// node's depth among everything else the scene draws.
class DepthOnlyMaterial final : public QSGMaterial
{
public:
    DepthOnlyMaterial();

    QSGMaterialType *type() const override;
    QSGMaterialShader *createShader(QSGRendererInterface::RenderMode renderMode) const override;
    int compare(const QSGMaterial *other) const override;

    // Set while the scene prepares a frame, before its render pass begins.
    QMatrix4x4 matrix;
};
