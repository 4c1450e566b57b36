// fizzaro-leaderboard: the leaderboard service with the game's own replay.
#include "game_verifier.h"
#include "service.h"

int main(int argc, char** argv) {
    return lb::run_service(argc, argv, lb::make_game_verifier);
}
