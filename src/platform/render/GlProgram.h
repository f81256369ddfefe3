#pragma once
// Compiling and linking GLSL programs (backend-private).
#include <epoxy/gl.h>

#include <string>

namespace hw {

/// A linked program from vertex and fragment sources; 0 with `error` set when either
/// does not compile or they do not link.
GLuint linkProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace hw
