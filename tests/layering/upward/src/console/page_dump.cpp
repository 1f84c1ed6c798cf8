// The page model printing itself: the layering check must refuse the I/O.
#include <cstdio>
#include "console/page.h"
