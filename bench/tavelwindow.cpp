// Tavel's own start-up for the start-up figure, reporting its first paint.
#include "firstpaint.h"

#include "app/startup.h"

int main(int argc, char* argv[])
{
    return RunTavel(argc, argv, ReportFirstPaint);
}
