-- LOVE 11.4 peer of bench/sprites.cpp, doing the same work: N rotated, tinted, alpha-blended
-- sprites from one texture, all moving, turning and changing colour each frame, drawn one
-- love.graphics.draw call each (LOVE batches them itself). Finds the largest N that holds 60 fps
-- by the same doubling and bisection and prints "RESULT <size> <N>".
--   love bench/peers/love <small|large> <sprite.png> [frames] [fixed N: print CPU per frame instead]
local W, H, ART = 600, 1000, 64
local size, png = "small", nil
local image, balls = nil, {}

local function hsv(h, s, v)  -- 0..255 scale, as the game's make_colour_hsv
    h = (h % 256) / 256 * 6; s = s / 255; v = v / 255
    local i = math.floor(h) % 6
    local f = h - math.floor(h)
    local p, q, t = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
    if i == 0 then return v, t, p elseif i == 1 then return q, v, p elseif i == 2 then return p, v, t
    elseif i == 3 then return p, q, v elseif i == 4 then return t, p, v else return v, p, q end
end

local function reset(n, smin, smax)
    love.math.setRandomSeed(7)
    local r = love.math.random
    balls = {}
    for i = 1, n do
        balls[i] = { x = r() * W, y = r() * H, vx = (r() - 0.5) * 4, vy = (r() - 0.5) * 4, rot = r() * 360,
                     spin = (r() - 0.5) * 6, scale = smin + (smax - smin) * r(), hue = r() * 255,
                     alpha = 0.5 + 0.5 * r() }
    end
end

local function frame(n)
    for i = 1, n do
        local b = balls[i]
        b.x = b.x + b.vx; b.y = b.y + b.vy; b.rot = b.rot + b.spin; b.hue = b.hue + 1
        if b.x < 0 or b.x > W then b.vx = -b.vx end
        if b.y < 0 or b.y > H then b.vy = -b.vy end
        if b.hue >= 256 then b.hue = b.hue - 256 end
    end
    love.graphics.clear(16 / 255, 16 / 255, 32 / 255, 1)
    local draw, setColor, rad = love.graphics.draw, love.graphics.setColor, math.rad
    for i = 1, n do
        local b = balls[i]
        local r, g, bl = hsv(b.hue, 160, 255)
        setColor(r, g, bl, b.alpha)
        -- our angles turn counter-clockwise on screen; LOVE's clockwise
        draw(image, b.x, b.y, -rad(b.rot), b.scale, b.scale, ART / 2, ART / 2)
    end
    love.graphics.present()
    love.event.pump()
end

-- Median frame time over `frames` frames after a short warm-up, as bench/sprites.cpp measures.
local ffi = require("ffi")
ffi.cdef [[
typedef struct { long tv_sec; long tv_nsec; } fz_timespec;
int clock_gettime(int clk, fz_timespec* ts);
]]
local ts = ffi.new("fz_timespec")
function thread_cpu()  -- CLOCK_THREAD_CPUTIME_ID
    ffi.C.clock_gettime(3, ts)
    return tonumber(ts.tv_sec) + tonumber(ts.tv_nsec) * 1e-9
end

local function frame_time(n, frames)
    for _ = 1, 10 do frame(n) end
    local times = {}
    local t0 = love.timer.getTime()
    for i = 1, frames do
        frame(n)
        local t1 = love.timer.getTime()
        times[i] = t1 - t0
        t0 = t1
    end
    table.sort(times)
    return times[math.floor(frames / 2) + 1]
end

local function largest_at_60(frames)
    local budget = 1 / 60
    local lo, hi = 0, 500
    while hi < 2000000 and frame_time(hi, frames) <= budget do lo = hi; hi = hi * 2 end
    while hi - lo > math.max(50, math.floor(lo / 50)) do
        local mid = math.floor((lo + hi) / 2)
        if frame_time(mid, frames) <= budget then lo = mid else hi = mid end
    end
    return lo
end

-- "startup": one cleared frame presented, then quit (bench/vs-love times exec to exit).
-- "idle": a cleared frame each frame until killed (bench/vs-love reads the resident memory).
local function trivial(mode)
    return function()
        love.graphics.clear(16 / 255, 16 / 255, 32 / 255, 1)
        love.graphics.present()
        love.event.pump()
        for name in love.event.poll() do
            if name == "quit" then return 0 end
        end
        if mode == "startup" then return 0 end
        love.timer.sleep(1 / 60)
    end
end

function love.run()
    if arg[2] == "startup" or arg[2] == "idle" then return trivial(arg[2]) end
    size = arg[2] or "small"
    png = arg[3]
    local fd = love.filesystem.newFileData(assert(io.open(png, "rb")):read("*a"), "sprite.png")
    image = love.graphics.newImage(love.image.newImageData(fd))
    image:setFilter("linear", "linear")
    local frames = tonumber(arg[4] or "60")
    local smin, smax = 0.125, 0.25
    if size == "large" then smin, smax = 0.5, 1.0 end
    reset(2000000, smin, smax)
    local fixed = tonumber(arg[5] or "0")
    if fixed > 0 then  -- machine time per frame at a fixed N: all threads, and the main thread
        for _ = 1, 10 do frame(fixed) end
        local c0, m0 = os.clock(), thread_cpu()
        for _ = 1, 30 do frame(fixed) end
        print(string.format("CPUFRAME %s %d %.3f main %.3f", size, fixed, (os.clock() - c0) / 30 * 1000,
                            (thread_cpu() - m0) / 30 * 1000))
        io.stdout:flush()
        return function() return 0 end
    end
    local n = largest_at_60(frames)
    print(string.format("RESULT %s %d", size, n))
    io.stdout:flush()
    return function() return 0 end
end
