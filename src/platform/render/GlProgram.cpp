/*
 * Compiles a vertex and a fragment shader and links them into a program. Each failure path deletes
 * what was created so far, puts the driver's log in `error` and returns 0. On success `error` is
 * left untouched, so the caller must judge by the returned name.
 */
#include "platform/render/GlProgram.h"

namespace hw {

namespace {

GLuint compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(s, sizeof text, nullptr, text);
        error = std::string("shader did not compile: ") + text;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint linkProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go away with the program, so the
    // paths below need not free them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char text[1024] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        error = std::string("shader program did not link: ") + text;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace hw
