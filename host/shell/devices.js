// The phone's devices as the browser offers them to the app's script calls:
// links in a new tab, the preview audio element outside the web view, and
// vibration.

const audio = document.getElementById('preview-audio');
let audioPlayer = null;

// Opens a web link in a new tab that cannot reach back to this page; fails
// when the browser blocked the new tab.
export function openLink(url) {
  const address = new URL(url);
  if (address.protocol !== 'https:' && address.protocol !== 'http:') throw new Error('Only web links open here.');
  const tab = window.open(address.href, '_blank');
  if (!tab) throw new Error('The browser did not open the link.');
  tab.opener = null;
}

// Resolves once the sound really plays; fails when the audio cannot load or play.
export async function playAudio(player, url) {
  if (new URL(url).protocol !== 'https:') throw new Error('Only https audio plays.');
  if (audioPlayer !== player) {
    audioPlayer = player;
    audio.src = url;
  }
  await audio.play();
}

export function pauseAudio(player) {
  if (audioPlayer === player) audio.pause();
}

export function releaseAudio(player) {
  if (audioPlayer === player) stopAudio();
}

// Silences whatever plays: app-host counts the sound of a page whose
// connection closed as stopped, so the page must not go on playing it.
export function stopAudio() {
  if (audioPlayer === null) return;
  audio.pause();
  audio.removeAttribute('src');
  audio.load();
  audioPlayer = null;
}

export function vibrate(duration) {
  navigator.vibrate?.(duration);
}
