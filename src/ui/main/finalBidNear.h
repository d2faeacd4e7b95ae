#pragma once

// Whether a started snipe's final bid is due soon or has just gone due: the moments in which a
// long piece of work on the event loop would hold the bid back.
bool finalBidNear();
