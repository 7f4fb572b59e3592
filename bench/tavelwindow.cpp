// Tavel's own start-up for the start-up figure, reporting its first expose.
#include "exposed.h"

#include "app/startup.h"

int main(int argc, char* argv[])
{
    return RunTavel(argc, argv, ReportFirstExpose);
}
