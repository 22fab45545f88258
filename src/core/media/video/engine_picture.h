#pragma once

#include <QSize>

#include <functional>
#include <memory>

class MpvFrameRenderer;
class MpvSession;
class PictureFramebuffer;

// The engine's picture on the render thread, with the OpenGL context current: drawn straight
// into a window's framebuffer, or kept in a texture of its own (see PictureFramebuffer). The
// engine draws only when it has a new picture, or when the texture is new or behind the window,
// so a window that draws frame after frame over a paused lesson shows the same texture again.
class EnginePicture
{
public:
    EnginePicture();
    ~EnginePicture();

    // None, or a new session: black until the session's renderer draws. `wake` is called on any
    // thread when the engine has a new picture; it must only post work.
    void setSession(std::shared_ptr<MpvSession> session, std::function<void()> wake);
    // Asks the engine whether it has a new picture, as it expects after each update it sent.
    void askForNewPicture();
    // A new picture of the engine is waiting to be drawn.
    bool hasNewPicture() const { return m_newPicture; }
    // The engine draws its new picture into this framebuffer of a window (the picture's top in
    // its last row), which leaves the texture behind.
    void drawStraight(unsigned framebuffer, const QSize &size);
    // The texture, of this size, holding the current picture. `drew`: whether the engine drew
    // into it now.
    const PictureFramebuffer &texture(const QSize &size, bool *drew);
    // The texture goes (the engine's renderer stays, as the engine draws no picture without it);
    // the next call of texture() makes it again.
    void releaseTexture();

private:
    void ensureRenderer();

    std::shared_ptr<MpvSession> m_session;
    std::function<void()> m_wake;
    // Declared after the session, so that the render context goes first.
    std::unique_ptr<MpvFrameRenderer> m_frames;
    std::unique_ptr<PictureFramebuffer> m_texture;
    bool m_newPicture = false;
    // The texture holds the picture last drawn.
    bool m_textureCurrent = false;
};
