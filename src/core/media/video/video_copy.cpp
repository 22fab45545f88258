#include "core/media/video/video_copy.h"

#include "core/media/video/picture_framebuffer.h"
#include "core/media/video/video_placement.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

void copyVideo(const PictureFramebuffer &picture, const VideoCopy &copy)
{
    if (copy.target.isEmpty())
        return;
    QOpenGLExtraFunctions *gl = QOpenGLContext::currentContext()->extraFunctions();
    GLint reading = 0;
    gl->glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.handle());
    // The copy is already cut to the clip; a scissor the scene left would cut it again.
    gl->glDisable(GL_SCISSOR_TEST);
    const QRect &from = copy.source;
    const QRect &to = copy.target;
    // The picture's rows count from its top, the window's from its bottom: the copy turns the
    // rows over, which leaves them in memory as they are.
    gl->glBlitFramebuffer(from.left(), from.top(), from.right() + 1, from.bottom() + 1, to.left(),
                          to.bottom() + 1, to.right() + 1, to.top(), GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(reading));
}
