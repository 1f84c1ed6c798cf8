// A frame piece that reaches up into the program: the layering check must refuse it.
#pragma once
#include "app/program.h"
