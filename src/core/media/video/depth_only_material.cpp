/*
 * Lays down depth for a node while leaving the colour buffer untouched, and hands the combined
 * matrix back to the material. The scene graph calls the shader's update methods while it prepares
 * a frame, so the material's matrix holds this frame's value only after that step.
 */
#include "core/media/video/depth_only_material.h"

#include <QSGMaterialShader>

#include <cstring>

namespace {

class DepthOnlyShader final : public QSGMaterialShader
{
public:
    DepthOnlyShader()
    {
        // Without this flag the scene graph never calls updateGraphicsPipelineState(), and the
        // empty colour mask set there would not apply.
        setFlag(UpdatesGraphicsPipelineState);
        setShaderFileName(VertexStage, QStringLiteral(":/quorvel/shaders/depth_only.vert.qsb"));
        setShaderFileName(FragmentStage, QStringLiteral(":/quorvel/shaders/depth_only.frag.qsb"));
    }

    bool updateUniformData(RenderState &state, QSGMaterial *newMaterial,
                           QSGMaterial * /*oldMaterial*/) override
    {
        const QMatrix4x4 matrix = state.combinedMatrix();
        static_cast<DepthOnlyMaterial *>(newMaterial)->matrix = matrix;
        std::memcpy(state.uniformData()->data(), matrix.constData(), 16 * sizeof(float));
        return true;
    }

    bool updateGraphicsPipelineState(RenderState & /*state*/, GraphicsPipelineState *pipeline,
                                     QSGMaterial * /*newMaterial*/,
                                     QSGMaterial * /*oldMaterial*/) override
    {
        pipeline->colorWrite = {};
        return true;
    }
};

} // namespace

// With the full matrix the node is drawn alone, and its depth rides in the matrix rather than in
// vertices shared with other nodes.
DepthOnlyMaterial::DepthOnlyMaterial()
{
    setFlag(RequiresFullMatrix);
}

QSGMaterialType *DepthOnlyMaterial::type() const
{
    static QSGMaterialType type;
    return &type;
}

QSGMaterialShader *DepthOnlyMaterial::createShader(QSGRendererInterface::RenderMode) const
{
    return new DepthOnlyShader;
}

int DepthOnlyMaterial::compare(const QSGMaterial * /*other*/) const
{
    // Zero tells the renderer that two such materials can share their state, as nothing but the
    // matrix sets them apart.
    return 0;
}
