// Counts how often each word of a text occurs.
function countWords(text) {
  var counts = {};
  text.toLowerCase().split(/\W+/).forEach(function (word) {
    if (word) counts[word] = (counts[word] || 0) + 1;
  });
  return counts;
}
