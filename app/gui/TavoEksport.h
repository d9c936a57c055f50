#pragma once
// Plugs the exports of the File/Export menu (220-225) and the GISLINE steps into the
// application object: the commands work on the open project's parts, the GISLINE
// check runs at start, and a ".prv" file named on the command line while GISLINE
// runs brings its horizontal alignment (the ".tit" file beside it) along.

class Tavo;

void KobleEksportOgGisline(Tavo& app);
