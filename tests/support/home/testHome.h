#pragma once
// The folder that stands in for the home of every test program (see testHome.cpp).
#include <QString>

QString testHome();
