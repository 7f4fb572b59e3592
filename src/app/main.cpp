/*
 * Passes the command line to RunTavel and exits with its status.
 */
#include "startup.h"

int main(int argc, char* argv[])
{
    return RunTavel(argc, argv);
}
