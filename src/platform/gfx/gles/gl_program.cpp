// Shader compilation with fatal, located errors, and uniform set-up by reflection.
#include "platform/gfx/gles/gl_program.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Builds a GL program from a vertex and a fragment shader file and records its active uniforms
// with their locations and texture units. build_program runs the steps in order: read the sources,
// compile both stages, link, reflect. A failed read, compile or link ends in die, which prints the
// message's first line with its file and line and exits the process, so callers have no error to
// check. GlProgram::set later uploads floats by the type found at reflection. A GL context must be
// current throughout.
[[noreturn]] void die(const std::string& file, int line, std::string message) {
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    const auto nl = message.find('\n');
    if (nl != std::string::npos) message.resize(nl);
    std::fprintf(stderr, "fizzaro: %s:%d: %s\n", file.c_str(), line, message.c_str());
    std::fflush(stderr);
    std::exit(1);
}

std::string read_source(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) die(file, 0, "cannot read shader source");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Strips the driver's "0:12(5): " location so the message reads once after our own.
std::string driver_message(const std::string& log) {
    std::string first = log.substr(0, log.find('\n'));
    const auto p = first.find("): ");
    // "0:12(5): error: x" has its "): " at 6 and becomes "error: x". The limit of 16 keeps a "): "
    // further into the message from being taken for the end of a location.
    if (p != std::string::npos && p < 16) first = first.substr(p + 3);
    return first;
}

// `defines` go in after the "#version" line, with a #line so that reported lines stay right.
GLuint compile(GLenum kind, const std::string& file, const std::string& src0, const char* defines) {
    std::string src = src0;
    if (defines && *defines) {
        const auto nl = src.find('\n');
        // GLSL wants #version ahead of other code, so the defines go in behind the first newline.
        if (nl != std::string::npos) src.insert(nl + 1, std::string(defines) + "\n#line 2\n");
    }
    const GLuint sh = glCreateShader(kind);
    const char* p = src.c_str();
    glShaderSource(sh, 1, &p, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(sh, GL_INFO_LOG_LENGTH, &len);
        // At least one byte, so there is a terminator even when the driver has no log. The
        // reported length counts that terminator, which is why c_str() is passed on below.
        std::string log(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
        glGetShaderInfoLog(sh, len, nullptr, log.data());
        die(file, driver_log_line(log), driver_message(log.c_str()));
    }
    return sh;
}

void reflect(GlProgram& p) {
    GLint count = 0;
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    int next_unit = 1;  // unit 0 is the drawn texture (u_tex)
    // glUniform1i below acts on the program in use. The program stays in use after the return.
    glUseProgram(p.id);
    for (GLint i = 0; i < count; ++i) {
        char buf[256];
        GLsizei len = 0;
        GlUniform u;
        glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof buf, &len, &u.size, &u.type, buf);
        u.name.assign(buf, static_cast<std::size_t>(len));
        // GL reports an array as "name[0]"; the bare name is what find() is asked for, and
        // glGetUniformLocation takes it as the first element.
        if (u.name.size() > 3 && u.name.ends_with("[0]")) u.name.resize(u.name.size() - 3);
        u.location = glGetUniformLocation(p.id, u.name.c_str());
        if (u.type == GL_SAMPLER_2D) {
            // Samplers other than u_tex get units 1, 2, ... in the order the driver lists them, so
            // callers must read the unit from the uniform and not assume it.
            u.unit = u.name == "u_tex" ? 0 : next_unit++;
            // One bit per unit: u_tex and one more sampler give 3. The mask has eight bits, so
            // higher units are not recorded in it.
            if (u.unit < 8) p.sampler_units = static_cast<std::uint8_t>(p.sampler_units | 1u << u.unit);
            glUniform1i(u.location, u.unit);
        }
        if (u.name == "u_transform") p.u_transform = u.location;
        if (u.name == "u_depth") p.u_depth = u.location;
        if (u.name == "u_depth_step") p.u_depth_step = u.location;
        p.uniforms.push_back(std::move(u));
    }
}

}  // namespace

int driver_log_line(std::string_view log) {
    // Mesa: "0:12(5): error: ..."; others: "ERROR: 0:12: ..."
    const auto p = log.find("0:");
    if (p == std::string_view::npos) return 0;
    int line = 0;
    for (std::size_t i = p + 2; i < log.size() && log[i] >= '0' && log[i] <= '9'; ++i)
        line = line * 10 + (log[i] - '0');
    return line;
}

// The pointer goes into `uniforms` and holds only while that vector is unchanged; null when the
// program has no active uniform of that name.
const GlUniform* GlProgram::find(std::string_view n) const {
    for (const auto& u : uniforms)
        if (u.name == n) return &u;
    return nullptr;
}

// n counts floats, not elements. Only whole elements are sent, and no more than the uniform has: 7
// floats for a vec3[4] send 2 vectors and leave the last float out. Types other than float and its
// vectors are ignored. The program must be in use.
void GlProgram::set(const GlUniform& u, const float* v, std::size_t n) const {
    const auto count = [&](std::size_t per) {
        const std::size_t k = n / per;
        return static_cast<GLsizei>(k < static_cast<std::size_t>(u.size) ? k : static_cast<std::size_t>(u.size));
    };
    switch (u.type) {
        case GL_FLOAT:
            if (count(1)) glUniform1fv(u.location, count(1), v);
            break;
        case GL_FLOAT_VEC2:
            if (count(2)) glUniform2fv(u.location, count(2), v);
            break;
        case GL_FLOAT_VEC3:
            if (count(3)) glUniform3fv(u.location, count(3), v);
            break;
        case GL_FLOAT_VEC4:
            if (count(4)) glUniform4fv(u.location, count(4), v);
            break;
        default:
            break;
    }
}

GlProgram build_program(const std::string& name, const std::string& vert_file, const std::string& frag_file,
                        const char* frag_defines) {
    GlProgram p;
    p.name = name;
    // Read before the vertex shader is compiled, because its text decides that shader's define.
    const std::string frag = read_source(frag_file);
    // A fragment shader that takes its colour flat gets the vertex shader that hands it out flat.
    const bool flat = frag.find("flat in vec4 v_colour") != std::string::npos;
    const GLuint vs = compile(GL_VERTEX_SHADER, vert_file, read_source(vert_file), flat ? "#define FLAT_COLOUR" : "");
    const GLuint fs = compile(GL_FRAGMENT_SHADER, frag_file, frag, frag_defines);
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    // Locations bound here take effect at the next link, so this must come before glLinkProgram.
    // Fixed numbers let one vertex layout serve programs built here.
    glBindAttribLocation(p.id, 0, "a_pos");
    glBindAttribLocation(p.id, 1, "a_uv");
    glBindAttribLocation(p.id, 2, "a_colour");
    glLinkProgram(p.id);
    // Still attached, the shaders are only marked for deletion and go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        die(frag_file, driver_log_line(log), std::string("link: ") + driver_message(log));
    }
    // Active uniforms and their locations exist only once the link has succeeded.
    reflect(p);
    return p;
}
