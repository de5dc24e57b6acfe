#pragma once
// What the renderer's two halves share (engine only): the few OpenGL calls it makes itself and
// the arithmetic of pixel rectangles.

#include "platform/engine/Renderer.h"

#include <SDL2/SDL_opengl.h>

#include <cstring>

namespace engine {

// The few OpenGL calls the renderer makes itself, chiefly to copy the kept frame into the window. A software
// rasteriser copies rows for a framebuffer blit, where drawing the frame as a texture runs every pixel
// through a shader and costs as much as drawing a full-screen layer.
struct Renderer::GlFunctions {
    using Plain = void(APIENTRY*)();
    using GenFramebuffers = void(APIENTRY*)(GLsizei, GLuint*);
    using DeleteFramebuffers = void(APIENTRY*)(GLsizei, const GLuint*);
    using BindFramebuffer = void(APIENTRY*)(GLenum, GLuint);
    using FramebufferTexture2D = void(APIENTRY*)(GLenum, GLenum, GLenum, GLuint, GLint);
    using CheckFramebufferStatus = GLenum(APIENTRY*)(GLenum);
    using BlitFramebuffer = void(APIENTRY*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint,
                                            GLbitfield, GLenum);
    using GetIntegerv = void(APIENTRY*)(GLenum, GLint*);
    using IsEnabled = GLboolean(APIENTRY*)(GLenum);
    using Toggle = void(APIENTRY*)(GLenum);

    Plain flush = nullptr;
    Plain finish = nullptr;
    GenFramebuffers genFramebuffers = nullptr;
    DeleteFramebuffers deleteFramebuffers = nullptr;
    BindFramebuffer bindFramebuffer = nullptr;
    FramebufferTexture2D framebufferTexture2D = nullptr;
    CheckFramebufferStatus checkFramebufferStatus = nullptr;
    BlitFramebuffer blitFramebuffer = nullptr;
    GetIntegerv getIntegerv = nullptr;
    IsEnabled isEnabled = nullptr;
    Toggle enable = nullptr;
    Toggle disable = nullptr;

    template <typename F> static void load(F& function, const char* name) {
        function = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    }
    bool canCopy() const {
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && framebufferTexture2D &&
               checkFramebufferStatus && blitFramebuffer && getIntegerv && isEnabled && enable && disable;
    }
    // Looked up for each renderer: the library is loaded anew with a new window.
    GlFunctions() {
        load(flush, "glFlush");
        load(finish, "glFinish");
        load(genFramebuffers, "glGenFramebuffers");
        load(deleteFramebuffers, "glDeleteFramebuffers");
        load(bindFramebuffer, "glBindFramebuffer");
        load(framebufferTexture2D, "glFramebufferTexture2D");
        load(checkFramebufferStatus, "glCheckFramebufferStatus");
        load(blitFramebuffer, "glBlitFramebuffer");
        load(getIntegerv, "glGetIntegerv");
        load(isEnabled, "glIsEnabled");
        load(enable, "glEnable");
        load(disable, "glDisable");
    }
};

inline bool isOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "opengl") == 0;
}

inline bool isEmpty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

inline SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both{};
    if (!SDL_IntersectRect(&a, &b, &both)) {
        return SDL_Rect{0, 0, 0, 0};
    }
    return both;
}

inline bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return !isEmpty(outer) && inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

} // namespace engine
