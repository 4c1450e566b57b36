// The leaderboard program as the tests start it: the tap-counting replay instead of the game's.
#include "service.h"
#include "support.h"

int main(int argc, char** argv) {
    return lb::run_service(argc, argv, lbtest::make_tap_verifier);
}
