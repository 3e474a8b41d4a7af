/* The yardstick of the start and frame figures: a bare SDL2 program that opens the game's window with
 * the game's renderer settings and does nothing else. scripts/bench runs it beside the game.
 *
 *   bare_window [--frames N] [--vsync] [--wait SECONDS]
 *
 * After its first present it prints "first frame" on standard output; after N presented frames (1 by
 * default) it prints "frames N ms T" with the time of those N frames; with --wait it then sleeps in
 * SDL_WaitEventTimeout for that long (the idle yardstick) before it quits. */
#include <SDL.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
    int frames = 1;
    int vsync = 0;
    double waitSeconds = 0;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = atoi(argv[++i]);
        else if (strcmp(argv[i], "--vsync") == 0)
            vsync = 1;
        else if (strcmp(argv[i], "--wait") == 0 && i + 1 < argc)
            waitSeconds = atof(argv[++i]);
        else {
            fprintf(stderr, "usage: bare_window [--frames N] [--vsync] [--wait SECONDS]\n");
            return 2;
        }
    }
    if (frames < 1)
        frames = 1;

    /* The same hints as the game's window: software frames go straight to the window surface. */
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const char* render = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (render && strcmp(render, "software") == 0)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare_window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                          960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!renderer) {
        fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }

    const Uint64 start = SDL_GetPerformanceCounter();
    for (int i = 0; i < frames; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 0x29, 0x20, 0x20, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (i == 0) {
            puts("first frame");
            fflush(stdout);
        }
    }
    const double ms =
        1000.0 * (double)(SDL_GetPerformanceCounter() - start) / (double)SDL_GetPerformanceFrequency();
    printf("frames %d ms %.3f\n", frames, ms);
    fflush(stdout);

    const Uint64 end = SDL_GetTicks64() + (Uint64)(waitSeconds * 1000);
    SDL_Event event;
    while (SDL_GetTicks64() < end) {
        if (SDL_WaitEventTimeout(&event, (int)(end - SDL_GetTicks64())) && event.type == SDL_QUIT)
            break;
    }

    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
