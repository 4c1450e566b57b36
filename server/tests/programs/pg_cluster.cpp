// lb_pg_cluster start|stop STATE_FILE: the CTest fixture around the PostgreSQL tests.
#include <cstdio>
#include <string>

#include "support.h"

int main(int argc, char** argv) {
    std::string what = argc == 3 ? argv[1] : "";
    if (what == "start") return lbtest::start_cluster(argv[2]);
    if (what == "stop") return lbtest::stop_cluster(argv[2]);
    std::fprintf(stderr, "usage: lb_pg_cluster start|stop STATE_FILE\n");
    return 2;
}
