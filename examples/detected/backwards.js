// Inert. It only holds the names of the Windows script host spelt backwards, as a disguise would.
var names = ["tpircSW", "tcejbOetaerC", "eliFoTevaS"];
function howMany() {
  return names.length;
}
