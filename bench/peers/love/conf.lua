-- LOVE 11.4 peer of bench/sprites.cpp: the same 600 x 1000 window, no vsync, no audio.
function love.conf(t)
    t.identity = "fizzaro_bench_sprites"
    t.window.title = "sprites (love)"
    t.window.width = 600
    t.window.height = 1000
    t.window.vsync = 0
    t.window.msaa = 0
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.video = false
end
