/*
 * Entry point: passes the command line to RunApplication, returning its result.
 */
#include "app/Application.h"

int main(int argc, char** argv) {
    return RunApplication(argc, argv);
}
