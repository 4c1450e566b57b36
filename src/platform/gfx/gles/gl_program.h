// GlProgram: one linked GLSL ES program (the shared vertex shader + one fragment shader) with its
// active uniforms read back after linking, so that uniforms are set by name without allocating and
// every extra sampler gets a texture unit of its own.
#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct GlUniform {
    std::string name;  // without a trailing "[0]"
    GLint location = -1;
    GLenum type = 0;
    GLint size = 1;  // array length
    int unit = -1;   // texture unit of a sampler
};

struct GlProgram {
    std::string name;
    GLuint id = 0;
    GLint u_transform = -1;
    GLint u_depth = -1, u_depth_step = -1;  // the occlusion passes' depth of each quad (sprite.vert)
    float transform[9] = {};                // the last uploaded u_transform
    float depth[2] = {};                    // the last uploaded u_depth, u_depth_step
    std::uint8_t sampler_units = 0;         // bit u: the program samples texture unit u
    std::vector<GlUniform> uniforms;

    const GlUniform* find(std::string_view n) const;
    // Uploads up to v.size() floats to a float / vecN uniform or array (the program must be in use).
    void set(const GlUniform& u, const float* v, std::size_t n) const;
};

// Compiles and links; on failure prints "<file>:<line>: <driver message>" to stderr and ends the
// process with exit code 1 (a broken shader is a build fault, never something to run on with).
// `frag_defines` (e.g. "#define X") go into the fragment shader after its "#version" line.
GlProgram build_program(const std::string& name, const std::string& vert_file, const std::string& frag_file,
                        const char* frag_defines = "");

// The number of the first line a driver log names ("0:12(5): error ..." gives 12); 0 when none.
int driver_log_line(std::string_view log);
